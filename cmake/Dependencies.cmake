# Every library the engine builds on, gathered in one interface target.
find_package(PkgConfig REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
find_package(OpenGL REQUIRED COMPONENTS OpenGL EGL)
find_package(OpenAL REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(CURL REQUIRED)
find_package(fmt CONFIG REQUIRED)
find_package(glm CONFIG REQUIRED)
find_package(nlohmann_json 3 CONFIG REQUIRED)
find_package(Threads REQUIRED)
find_package(TinyGLTF CONFIG REQUIRED)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)

add_library(skyfire_deps INTERFACE)
target_link_libraries(skyfire_deps INTERFACE
  SDL2::SDL2 PkgConfig::EPOXY OpenGL::EGL OpenAL::OpenAL SQLite::SQLite3 CURL::libcurl
  fmt::fmt glm::glm nlohmann_json::nlohmann_json PkgConfig::STB PkgConfig::BULLET
  TinyGLTF::TinyGLTF Threads::Threads)
target_compile_definitions(skyfire_deps INTERFACE GLM_FORCE_XYZW_ONLY GLM_ENABLE_EXPERIMENTAL
  SKYFIRE_FONT_DIR="/usr/share/fonts/truetype/dejavu")
