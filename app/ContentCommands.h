#pragma once

namespace app {

struct Options;

/// `--check-content DIR`: checks every level of DIR; the exit code is 0 when all passed.
int CheckContent(const Options& options);

/// `--generate-levels N --seed S --out DIR`: writes a content folder of N levels on the curve.
int GenerateLevels(const Options& options);

} // namespace app
