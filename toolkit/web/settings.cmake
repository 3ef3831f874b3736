# Build settings of the web edition, included before any target is made.
# Configure with Emscripten's toolchain (emcmake cmake ... -DROFO_BACKEND=web).
if(NOT EMSCRIPTEN)
  message(FATAL_ERROR "ROFO_BACKEND=web builds with Emscripten: configure through emcmake cmake")
endif()

# Without these a C++ exception aborts the program instead of reaching its
# handler (compile: throws from inside libc++ too; link: the runtime support).
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# libjpeg built for the browser (scripts/deps/build-libjpeg.sh web PREFIX).
set(ROFO_WEB_DEPS ${PROJECT_SOURCE_DIR}/build-deps/web CACHE PATH "Prefix of the libraries built for the web")
if(NOT EXISTS ${ROFO_WEB_DEPS}/lib/libjpeg.a)
  message(FATAL_ERROR "No ${ROFO_WEB_DEPS}/lib/libjpeg.a: run scripts/deps/build-libjpeg.sh web ${ROFO_WEB_DEPS}")
endif()
set(JPEG_INCLUDE_DIR ${ROFO_WEB_DEPS}/include CACHE PATH "libjpeg's headers" FORCE)
set(JPEG_LIBRARY ${ROFO_WEB_DEPS}/lib/libjpeg.a CACHE FILEPATH "libjpeg for the web" FORCE)
