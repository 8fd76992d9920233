#include <csignal>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "app/app.h"
#include "app/content_location.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#ifndef POMRIT_INSTALLED_CONTENT
#define POMRIT_INSTALLED_CONTENT "../share/pomrit"
#endif
#ifndef POMRIT_CONTENT_DIR
#define POMRIT_CONTENT_DIR ""
#endif
#ifndef POMRIT_STAGE_SCRIPTS_DIR
#define POMRIT_STAGE_SCRIPTS_DIR ""
#endif

int main(int argc, char** argv) {
#if defined(__GLIBC__)
  // glibc gives each thread that allocates while another does a heap of its own, and what a short-lived
  // worker frees there (a picture rasterised aside, the fonts opened) stays resident: with one heap for
  // the main thread and one for every other, that memory is reused instead.
  mallopt(M_ARENA_MAX, 2);
#endif
#ifdef SIGXFSZ
  // Past a file-size limit (ulimit -f) a write fails with EFBIG, which every write of ours reports (the
  // settings are "not saved" and kept in memory), instead of the signal ending the game at its first save.
  std::signal(SIGXFSZ, SIG_IGN);
#endif
  std::vector<std::string> args(argv + 1, argv + argc);
  std::error_code ec;
  // The real file even when started through a link (/usr/games/pomrit -> ../bin/pomrit, say).
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec && argc > 0) exe = std::filesystem::absolute(argv[0], ec);
  app::AppDefaults defaults;
  defaults.contentDir = app::FindContentDir(exe, POMRIT_INSTALLED_CONTENT, POMRIT_CONTENT_DIR);
  // The bench solves each stage with its test script; a game built from a checkout knows where they are.
  std::error_code missing;
  if (std::filesystem::is_directory(POMRIT_STAGE_SCRIPTS_DIR, missing))
    defaults.scriptsDir = POMRIT_STAGE_SCRIPTS_DIR;
  return app::RunApp(args, defaults, std::cin, std::cout, std::cerr);
}
