# Writes a C++ source holding a file's bytes: cmake -DINPUT=... -DOUTPUT=... -DSYMBOL=... -P EmbedText.cmake
file(READ "${INPUT}" _hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," _bytes "${_hex}")
file(WRITE "${OUTPUT}" "// Made from ${INPUT} by the build.\n#include <cstddef>\nextern const unsigned char ${SYMBOL}[] = { ${_bytes} 0 };\nextern const std::size_t ${SYMBOL}Size = sizeof (${SYMBOL}) - 1;\n")
