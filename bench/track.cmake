# The track benchmark streams the authored track.
target_link_libraries(velmora-bench PRIVATE velmora_content_track)
