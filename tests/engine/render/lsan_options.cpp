// Leak-checker settings for the picture tests. Mesa's llvmpipe keeps
// dynamic thread-local storage the leak checker's tracer crashes on while
// walking it, and its loader holds a few blocks only the dynamic linker
// can see; both are outside our code. LSAN_OPTIONS in the environment
// still overrides these defaults.
extern "C" const char* __lsan_default_options() {
    return "use_tls=0:suppressions=" VELMORA_LSAN_SUPPRESSIONS;
}
