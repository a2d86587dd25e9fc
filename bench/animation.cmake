# The animation benchmark poses the content's rigged characters.
target_link_libraries(velmora-bench PRIVATE velmora_content_characters)
