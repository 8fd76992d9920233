// JavaScript the page's C++ pulls in. SDL's own browser code calls these two from inline script, which
// the linker cannot see: without them the sound would neither start after the first tap nor play.
mergeInto(LibraryManager.library, {
  pomrit_keep_sdl_helpers__deps: ["$autoResumeAudioContext", "$dynCall"],
  pomrit_keep_sdl_helpers: function () {},
});
