// Leak-checker settings for the picture test: the GL driver under the
// leak checker needs the renderer tests' suppressions (their file says why).
#ifdef VELMORA_LSAN_SUPPRESSIONS
extern "C" const char* __lsan_default_options() {
    return "use_tls=0:suppressions=" VELMORA_LSAN_SUPPRESSIONS;
}
#endif
