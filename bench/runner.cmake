# The runner benchmark builds the game scene's cast from its templates.
target_link_libraries(velmora-bench PRIVATE velmora_content_scenes)
