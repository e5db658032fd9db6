#pragma once

// GCC 12 at -O2 takes `"literal" + std::to_string(n)` for an overlapping memcpy inside libstdc++'s
// string code: a false -Wrestrict of that compiler version. Code that builds strings so goes between
// these two lines; other compilers see nothing.
#if defined(__GNUC__) && !defined(__clang__)
#define BENDRUN_ALLOW_FALSE_RESTRICT_BEGIN                                                                   \
    _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Wrestrict\"")
#define BENDRUN_ALLOW_FALSE_RESTRICT_END _Pragma("GCC diagnostic pop")
#else
#define BENDRUN_ALLOW_FALSE_RESTRICT_BEGIN
#define BENDRUN_ALLOW_FALSE_RESTRICT_END
#endif
