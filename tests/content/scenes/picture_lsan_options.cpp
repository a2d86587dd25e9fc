// Leak-checker settings for the runner pictures: the GL driver's thread
// storage and the blocks its loader keeps are outside our code.
// LSAN_OPTIONS in the environment still overrides these defaults.
extern "C" const char* __lsan_default_options() {
    return "use_tls=0:suppressions=" VELMORA_LSAN_SUPPRESSIONS;
}
