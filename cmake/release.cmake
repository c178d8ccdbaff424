# The release archive, Tavix-<version>.zip in the build tree, written by CPack's ZIP generator:
#   cmake --build --preset win32 --target package
# It holds Tavix-<version>/32bit/Tavix.exe (this build), Tavix-<version>/64bit/Tavix.exe (the
# 64-bit build's exe, taken from TAVIX_WIN64_EXE when that file exists when the archive is made)
# Tavix-<version>/readme.txt (Japanese, code page 932) and Tavix-<version>/readme-en.txt (English,
# UTF-8 with a byte-order mark). scripts/release builds and checks it.

file(STRINGS ${CMAKE_SOURCE_DIR}/resources/product_version.h version_line REGEX "^#define TAVIX_VERSION_TEXT ")
string(REGEX REPLACE "^#define TAVIX_VERSION_TEXT \"([^\"]+)\"$" "\\1" TAVIX_VERSION_TEXT "${version_line}")

set(TAVIX_WIN64_EXE ${CMAKE_SOURCE_DIR}/build/win64/Tavix.exe CACHE FILEPATH
    "The 64-bit build's Tavix.exe, put into the release archive when it exists")

find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(readme ${CMAKE_BINARY_DIR}/readme.txt)
add_custom_command(
  OUTPUT ${readme}
  COMMAND ${Python3_EXECUTABLE} -B ${CMAKE_SOURCE_DIR}/tools/readme/readme_txt.py
          ${CMAKE_SOURCE_DIR}/resources/readme.txt ${readme}
  DEPENDS ${CMAKE_SOURCE_DIR}/resources/readme.txt ${CMAKE_SOURCE_DIR}/tools/readme/readme_txt.py
  COMMENT "Writing the release readme in code page 932"
  VERBATIM)
set(readme_en ${CMAKE_BINARY_DIR}/readme-en.txt)
add_custom_command(
  OUTPUT ${readme_en}
  COMMAND ${Python3_EXECUTABLE} -B ${CMAKE_SOURCE_DIR}/tools/readme/readme_txt.py --utf8-bom
          ${CMAKE_SOURCE_DIR}/resources/readme-en.txt ${readme_en}
  DEPENDS ${CMAKE_SOURCE_DIR}/resources/readme-en.txt ${CMAKE_SOURCE_DIR}/tools/readme/readme_txt.py
  COMMENT "Writing the English release readme in UTF-8 with a byte-order mark"
  VERBATIM)
add_custom_target(release_readme ALL DEPENDS ${readme} ${readme_en})

install(TARGETS Tavix RUNTIME DESTINATION 32bit)
# Looked for when the archive is made, not when this tree is configured, and without leaving an
# empty folder behind when it is not there.
install(CODE "
  if(EXISTS \"${TAVIX_WIN64_EXE}\")
    file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/64bit\" TYPE EXECUTABLE FILES \"${TAVIX_WIN64_EXE}\")
  endif()")
install(FILES ${readme} ${readme_en} DESTINATION .)

set(CPACK_GENERATOR ZIP)
set(CPACK_SOURCE_GENERATOR "")
set(CPACK_PACKAGE_NAME Tavix)
set(CPACK_PACKAGE_VERSION ${TAVIX_VERSION_TEXT})
set(CPACK_PACKAGE_FILE_NAME Tavix-${TAVIX_VERSION_TEXT})
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
include(CPack)
