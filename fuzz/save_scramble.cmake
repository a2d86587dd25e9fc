# The save data's scrambling and reading rule.
velmora_fuzzer(save_scramble_fuzz
  SOURCES
    ${VELMORA_ROOT}/fuzz/save_scramble_fuzz.cpp
    ${VELMORA_ROOT}/game/state/save_load_data_scramble.cpp)
