# Precompiled headers: nearly every file reaches nlohmann/json through the
# component field tables, and every test file reaches GoogleTest. Parsing them
# once per target instead of once per file cuts about 30% off a clean sanitizer
# build, which CI pays on every run. Optimised builds leave them out: there,
# GCC 12 loses the system-header status of the precompiled standard headers and
# reports its known false -Warray-bounds alarms from inside std::string.
option(QM_PCH "Precompile the heavy common headers (unoptimised builds)" ON)

function(qm_precompile target)
    if(NOT QM_PCH OR NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
        return()
    endif()
    target_precompile_headers(${target} PRIVATE
        <algorithm> <functional> <map> <memory> <string> <unordered_map> <vector>
        <nlohmann/json.hpp> ${ARGN})
endfunction()
