# The demo window's layout for the runs without the window (terrain-eval, the flight tests),
# read at configure time from the window's one definition: its client size and the places of
# its map pictures Image1 .. Image4. CMake configures again when the definition changes.
function(terrain_demo_layout target definition)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${definition})
    file(READ ${definition} form)
    string(JSON clientWidth GET "${form}" clientWidth)
    string(JSON clientHeight GET "${form}" clientHeight)
    string(JSON count LENGTH "${form}" controls)
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
        string(JSON name GET "${form}" controls ${i} name)
        if(name MATCHES "^Image([1-4])$")
            set(image ${CMAKE_MATCH_1})
            foreach(field left top width height)
                string(JSON ${field} GET "${form}" controls ${i} ${field})
            endforeach()
            set(place${image} "TMapRect{${left}, ${top}, ${width}, ${height}}")
        endif()
    endforeach()
    foreach(image 1 2 3 4)
        if(NOT DEFINED place${image})
            message(FATAL_ERROR "${definition} has no picture Image${image}")
        endif()
    endforeach()
    set(folder ${CMAKE_CURRENT_BINARY_DIR}/generated)
    file(CONFIGURE OUTPUT ${folder}/tools/eval/DemoForm.h CONTENT [=[
// Made by cmake/DemoLayout.cmake from the main window's definition; edit that instead.
#pragma once

#include "terrain/PositionFix.h"

#include <array>
#include <cstdint>

inline constexpr int32_t DemoClientWidth = @clientWidth@;
inline constexpr int32_t DemoClientHeight = @clientHeight@;
// The places of the pictures Image1 .. Image4 on the window's client area.
inline constexpr std::array<TMapRect, 4> DemoPicturePlaces = {
    @place1@, @place2@, @place3@, @place4@};
]=] @ONLY)
    target_include_directories(${target} PUBLIC ${folder})
endfunction()
