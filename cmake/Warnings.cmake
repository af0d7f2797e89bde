# Warnings are errors in our own code; library headers come in as system headers.
function(skyfire_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror
    -Wno-missing-field-initializers)
endfunction()
