// SDL's Web Audio code calls emscripten's autoResumeAudioContext and dynCall from its inline JavaScript,
// which cannot say that it needs them; this function, called when the audio device opens, pulls them in.
mergeInto(LibraryManager.library, {
  bendrun_sdl_audio_needs__deps: ["$autoResumeAudioContext", "$dynCall"],
  bendrun_sdl_audio_needs: function () {},
});
