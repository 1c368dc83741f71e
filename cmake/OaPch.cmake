# Precompiled headers: the standard library and glm, parsed once per kind of target instead of
# in every file. All engine, game, program and benchmark files compile with the same flags, so
# they share one header (oa_pch); the tests add Google Test on top (oa_pch_test). Only headers
# that never change belong here: a project header in the list would rebuild everything when
# touched. nlohmann/json stays out on purpose, so that only the files that decode pay for it.
option(OA_PCH "Compile with precompiled headers" ON)

set(OA_PCH_HEADERS
  <algorithm> <array> <cmath> <cstdint> <filesystem> <fstream> <functional> <map> <memory>
  <optional> <set> <sstream> <stdexcept> <string> <string_view> <utility> <vector>
  <glm/glm.hpp> <glm/gtc/quaternion.hpp> <glm/gtx/quaternion.hpp> <glm/gtc/matrix_transform.hpp>)

# A header is only reused by files compiled with the flags it was made with (g++ refuses it
# otherwise, and -Winvalid-pch under -Werror says so), so the owners carry the same warnings
# and the definitions the engine gives every file.
function(oa_pch_owner name)
  set(source ${CMAKE_BINARY_DIR}/${name}.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "// Owner of the ${name} precompiled header.\n")
  add_library(${name} STATIC ${source})
  target_compile_options(${name} PRIVATE ${OA_WARNINGS} ${OA_PCH_WARNINGS})
  target_compile_definitions(${name} PRIVATE GLM_FORCE_RADIANS GLM_ENABLE_EXPERIMENTAL)
  target_precompile_headers(${name} PRIVATE ${ARGN})
endfunction()

# g++ 12 mutes its known false -Warray-bounds, -Wrestrict and -Wstringop-overflow reports on
# inlined std::string code (`std::string(a) + "b"` on a temporary) only while it knows that
# code is a system header's; read back from a precompiled header it no longer does, and the
# reports land on our lines. Only files compiled with a precompiled header under g++ skip those
# three checks; the sanitizer build (clang) and a build with OA_PCH=OFF keep them.
set(OA_PCH_WARNINGS)
if(OA_PCH AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(OA_PCH_WARNINGS -Wno-array-bounds -Wno-restrict -Wno-stringop-overflow)
endif()

if(OA_PCH)
  oa_pch_owner(oa_pch ${OA_PCH_HEADERS})
endif()

# oa_use_pch(<target> [TEST|OWN]): compile <target> with the shared header of its kind, or
# with one of its own made from the same list.
function(oa_use_pch name)
  if(NOT OA_PCH)
    return()
  endif()
  target_compile_options(${name} PRIVATE ${OA_PCH_WARNINGS})
  if(ARGV1 STREQUAL "OWN")
    target_precompile_headers(${name} PRIVATE ${OA_PCH_HEADERS})
    return()
  endif()
  set(owner oa_pch)
  if(ARGV1 STREQUAL "TEST")
    set(owner oa_pch_test)
  endif()
  target_precompile_headers(${name} REUSE_FROM ${owner})
endfunction()
