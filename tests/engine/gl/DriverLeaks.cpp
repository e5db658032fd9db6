// Mesa's software driver keeps a few allocations of deleted GL objects until it is unloaded; they are the
// driver's, not ours, so the leak checker skips them in the test programs that draw.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\n";
}
