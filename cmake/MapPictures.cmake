# terrain_add_map_pictures(<target>): embeds the four map pictures in the target as Qt resources
# :/maps/map1.bmp .. :/maps/map4.bmp.
function(terrain_add_map_pictures target)
    qt_add_resources(${target} "maps"
        PREFIX "/"
        BASE ${PROJECT_SOURCE_DIR}/resources
        FILES
            ${PROJECT_SOURCE_DIR}/resources/maps/map1.bmp
            ${PROJECT_SOURCE_DIR}/resources/maps/map2.bmp
            ${PROJECT_SOURCE_DIR}/resources/maps/map3.bmp
            ${PROJECT_SOURCE_DIR}/resources/maps/map4.bmp
    )
endfunction()
