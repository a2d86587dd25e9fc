# The run-frame benchmark loads the real game scenes.
target_link_libraries(velmora-bench PRIVATE velmora_content_scenes)
