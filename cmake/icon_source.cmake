# Run by kel_icon_source with cmake -P: writes OUTPUT, a C++ source defining FUNCTION (declared in
# HEADER), which returns the icon's sizes from the pixel files RAWS (each <size>.rgba).
set(arrays "")
set(table "")
foreach(raw IN LISTS RAWS)
  get_filename_component(size ${raw} NAME_WE)
  file(READ ${raw} hex HEX)
  string(LENGTH "${hex}" length)
  string(APPEND arrays "const unsigned char k${size}[] = {\n")
  # Lines of 16 bytes, so that the source stays readable by tools.
  foreach(at RANGE 0 ${length} 32)
    if(at LESS length)
      string(SUBSTRING "${hex}" ${at} 32 line)
      string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," line "${line}")
      string(APPEND arrays "    ${line}\n")
    endif()
  endforeach()
  string(APPEND arrays "};\n")
  string(APPEND table "    {${size}, k${size}},\n")
endforeach()
file(WRITE ${OUTPUT}.new
  "// Made by the build from the icon's drawing (cmake/icon_source.cmake): do not edit.\n"
  "#include \"${HEADER}\"\n\n#include <span>\n\nnamespace {\n\n"
  "${arrays}\nconst kel::ui::qt::IconPixels kSizes[] = {\n${table}};\n\n}  // namespace\n\n"
  "std::span<const kel::ui::qt::IconPixels> ${FUNCTION}() {\n  return kSizes;\n}\n")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
