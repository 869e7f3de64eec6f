# The Windows screen saver: zindle.scr, a 32-bit GUI program that needs only the system's DLLs.
# Frames, clips and pictures go in as resources (a resource compiler keeps a BITMAP without its
# file header, as the frame loader expects), with the icon, version information and manifest.
set(ZINDLE_VERSION 1.0.0)
file(GLOB W32_FRAME_FILES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/resources/frames/*.bmp)
file(GLOB W32_CLIP_FILES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/resources/clips/*.wav)
set(W32_PICTURE_IDS brovin=1 icon=2 padlock=3 okglyph=4)
set(W32_ICON ${CMAKE_CURRENT_SOURCE_DIR}/resources/icons/zindle.ico)

set(rc "// Generated from resources/ at configure time.\n#include <winver.h>\n\n")
if(EXISTS ${W32_ICON})
  string(APPEND rc "1 ICON \"${W32_ICON}\"\n")
endif()
string(APPEND rc "1 24 \"${CMAKE_CURRENT_SOURCE_DIR}/src/hosts/win32/zindle.manifest\"\n")
foreach(f ${W32_FRAME_FILES})
  get_filename_component(id ${f} NAME_WE)
  string(APPEND rc "${id} BITMAP \"${f}\"\n")
endforeach()
foreach(f ${W32_CLIP_FILES})
  get_filename_component(id ${f} NAME_WE)
  string(APPEND rc "${id} WAV \"${f}\"\n")
endforeach()
foreach(pair ${W32_PICTURE_IDS})
  string(REPLACE "=" ";" kv ${pair})
  list(GET kv 0 name)
  list(GET kv 1 id)
  set(f ${CMAKE_CURRENT_SOURCE_DIR}/resources/pictures/${name}.bmp)
  if(EXISTS ${f})
    string(APPEND rc "${id} PICTURE \"${f}\"\n")
  endif()
endforeach()
string(REPLACE "." "," ZINDLE_VERSION_COMMAS "${ZINDLE_VERSION},0")
string(APPEND rc "
1 VERSIONINFO
FILEVERSION ${ZINDLE_VERSION_COMMAS}
PRODUCTVERSION ${ZINDLE_VERSION_COMMAS}
FILEOS VOS_NT_WINDOWS32
FILETYPE VFT_APP
BEGIN
  BLOCK \"StringFileInfo\"
  BEGIN
    BLOCK \"040904E4\"
    BEGIN
      VALUE \"FileDescription\", \"Wobbin and Friends Screen Saver\"
      VALUE \"FileVersion\", \"${ZINDLE_VERSION}\"
      VALUE \"InternalName\", \"zindle\"
      VALUE \"OriginalFilename\", \"zindle.scr\"
      VALUE \"ProductName\", \"Wobbin and Friends Screen Saver\"
      VALUE \"ProductVersion\", \"${ZINDLE_VERSION}\"
    END
  END
  BLOCK \"VarFileInfo\"
  BEGIN
    VALUE \"Translation\", 0x409, 1252
  END
END
")
set(gen ${CMAKE_BINARY_DIR}/generated)
file(WRITE ${gen}/zindle.rc.tmp "${rc}")
configure_file(${gen}/zindle.rc.tmp ${gen}/zindle.rc COPYONLY)
set_property(SOURCE ${gen}/zindle.rc APPEND PROPERTY OBJECT_DEPENDS
  ${W32_FRAME_FILES} ${W32_CLIP_FILES} ${W32_ICON} ${CMAKE_CURRENT_SOURCE_DIR}/src/hosts/win32/zindle.manifest)

# GCC 12 for 32-bit targets warns of an overlapping copy inside std::string's own append, which
# cannot happen there (a known false report of that compiler).
target_compile_options(zindle_system PRIVATE -Wno-restrict)

enable_language(RC)
file(GLOB W32_HOST_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/hosts/win32/*.cpp)
add_executable(zindle_scr WIN32 ${W32_HOST_SOURCES} ${gen}/zindle.rc)
target_compile_definitions(zindle_scr PRIVATE UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601
  WINVER=0x0601 STRICT)
target_link_libraries(zindle_scr PRIVATE zindle_system comctl32 winmm bcrypt gdi32 user32 shell32)
# The C and C++ runtimes and the thread library go into the program itself.
target_link_options(zindle_scr PRIVATE -static -static-libgcc -static-libstdc++
  $<$<CONFIG:Release>:-s>)
set_target_properties(zindle_scr PROPERTIES OUTPUT_NAME zindle SUFFIX .scr
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

# The tests' own windows: a desktop picture, and the parent of a preview.
add_executable(test_window WIN32 ${CMAKE_CURRENT_SOURCE_DIR}/tests/win32/test_window.cpp)
target_link_libraries(test_window PRIVATE user32 gdi32 shell32)
target_link_options(test_window PRIVATE -static -static-libgcc -static-libstdc++)
set_target_properties(test_window PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
