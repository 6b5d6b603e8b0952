# The browser build's libraries: Bullet, SQLite and FreeType compiled from the Debian source
# packages that scripts/web-sources unpacks; OpenAL and WebGL 2 from emscripten itself; GLM and
# stb, header-only, from the machine's Debian packages. Each stands under the target name the
# desktop build gives it, so the folders link them the same way.
set(APEX_WEB_SOURCES ${PROJECT_SOURCE_DIR}/build-web/sources CACHE PATH
    "Where scripts/web-sources unpacked the library sources")

function(_apex_web_source out library)
  file(GLOB found LIST_DIRECTORIES true ${APEX_WEB_SOURCES}/${library}-[0-9]*)
  list(FILTER found EXCLUDE REGEX "\\.(dsc|xz|asc)$")
  if(NOT found)
    message(FATAL_ERROR "no ${library} sources under ${APEX_WEB_SOURCES}: run scripts/setup --web")
  endif()
  list(GET found 0 dir)
  set(${out} ${dir} PARENT_SCOPE)
endfunction()

# Threads: the browser build runs on the page's one thread (no SharedArrayBuffer needed).
add_library(Threads::Threads INTERFACE IMPORTED)

# Header-only libraries of the machine, seen through a folder of their own so that nothing else
# of /usr/include is.
set(host_headers ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${host_headers})
file(CREATE_LINK /usr/include/glm ${host_headers}/glm SYMBOLIC)
foreach(header stb_image_write.h stb_truetype.h)
  file(CREATE_LINK /usr/include/stb/${header} ${host_headers}/${header} SYMBOLIC)
endforeach()
add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE ${host_headers})
add_library(apex_stb INTERFACE)
target_include_directories(apex_stb SYSTEM INTERFACE ${host_headers})

# Stand-ins for what the older C++ library and emscripten's headers lack (see each file).
add_library(apex_web_compat INTERFACE)
target_include_directories(apex_web_compat SYSTEM BEFORE INTERFACE
                           ${PROJECT_SOURCE_DIR}/cmake/web/include)
target_link_libraries(apex_options INTERFACE apex_web_compat)

# WebGL 2 stands behind the desktop's GL loader name.
add_library(PkgConfig::EPOXY INTERFACE IMPORTED)
target_link_options(PkgConfig::EPOXY INTERFACE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
add_library(PkgConfig::OPENAL INTERFACE IMPORTED)
target_link_options(PkgConfig::OPENAL INTERFACE -lopenal)

# Bullet: its three one-file builds of the parts the game uses.
_apex_web_source(bullet_dir bullet)
add_library(apex_web_bullet STATIC
  ${bullet_dir}/src/btLinearMathAll.cpp
  ${bullet_dir}/src/btBulletCollisionAll.cpp
  ${bullet_dir}/src/btBulletDynamicsAll.cpp)
target_include_directories(apex_web_bullet SYSTEM PUBLIC ${bullet_dir}/src)
target_compile_options(apex_web_bullet PRIVATE -w)
add_library(PkgConfig::BULLET ALIAS apex_web_bullet)

# SQLite: the one-file build its own makefile writes from the source tree (needs tclsh).
_apex_web_source(sqlite_dir sqlite3)
set(sqlite_build ${CMAKE_BINARY_DIR}/sqlite-amalgamation)
if(NOT EXISTS ${sqlite_build}/sqlite3.c)
  file(MAKE_DIRECTORY ${sqlite_build})
  execute_process(COMMAND ${sqlite_dir}/configure --disable-tcl --disable-readline
                  WORKING_DIRECTORY ${sqlite_build} OUTPUT_QUIET RESULT_VARIABLE configured)
  execute_process(COMMAND make sqlite3.c WORKING_DIRECTORY ${sqlite_build} OUTPUT_QUIET
                  RESULT_VARIABLE made)
  if(NOT configured EQUAL 0 OR NOT made EQUAL 0)
    message(FATAL_ERROR "cannot make sqlite3.c from ${sqlite_dir} (is tclsh installed?)")
  endif()
endif()
add_library(apex_web_sqlite STATIC ${sqlite_build}/sqlite3.c)
target_include_directories(apex_web_sqlite SYSTEM PUBLIC ${sqlite_build})
# One connection on one thread; the write-ahead log needs shared memory the page's file system
# lacks, so the store keeps its rollback journal (synced on every commit).
target_compile_definitions(apex_web_sqlite PRIVATE SQLITE_THREADSAFE=0 SQLITE_OMIT_WAL
                           SQLITE_OMIT_LOAD_EXTENSION SQLITE_DEFAULT_MEMSTATUS=0)
target_compile_options(apex_web_sqlite PRIVATE -w)
add_library(SQLite::SQLite3 ALIAS apex_web_sqlite)

# FreeType through its own CMake build, without the optional compression and shaping libraries.
_apex_web_source(freetype_dir freetype)
foreach(option ZLIB BZIP2 PNG HARFBUZZ BROTLI)
  set(FT_DISABLE_${option} ON CACHE BOOL "" FORCE)
endforeach()
add_subdirectory(${freetype_dir} ${CMAKE_BINARY_DIR}/freetype EXCLUDE_FROM_ALL)
target_compile_options(freetype PRIVATE -w)
add_library(PkgConfig::FREETYPE ALIAS freetype)

# The game catches its own exceptions (a damaged save document, a bad track file): the browser
# build keeps C++ exceptions on.
target_compile_options(apex_options INTERFACE -fexceptions)
target_link_options(apex_options INTERFACE -fexceptions)
