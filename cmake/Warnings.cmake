add_library(qm_options INTERFACE)
target_compile_options(qm_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wno-missing-field-initializers)
if(QM_WARNINGS_AS_ERRORS)
    target_compile_options(qm_options INTERFACE -Werror)
endif()
if(QM_SANITIZE)
    target_compile_options(qm_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(qm_options INTERFACE -fsanitize=address,undefined)
endif()
if(QM_FUZZ)
    # Coverage for the fuzzer in every object; the fuzz targets link its driver (fuzz/CMakeLists.txt).
    # Without the function-type check: clang 14 cannot assemble its prologue data in a free coroutine
    # function once coverage is on ("Cannot represent a difference across sections").
    target_compile_options(qm_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function
                                                -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(qm_options INTERFACE -fsanitize=address,undefined)
endif()
target_compile_definitions(qm_options INTERFACE
    QM_SOURCE_ASSETS="${CMAKE_SOURCE_DIR}/assets"
    QM_GENERATED_ASSETS="${CMAKE_BINARY_DIR}/assets"
    QM_VERSION="${PROJECT_VERSION}")
