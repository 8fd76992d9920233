#include "app/headless.h"

#include "app/driver.h"
#include "engine/synth/sound_bank.h"

namespace app {
namespace {

int NotYet(std::ostream& err, const char* what) {
  err << "pomrit: " << what << " is not available in this build\n";
  return kExitScriptError;
}

}  // namespace

int RunHeadless(const Options& options, const std::string& scriptText, std::ostream& transcript,
                std::ostream& err) {
  (void)options;
  (void)transcript;
  // Scripts are checked before anything boots, so a typo is reported even here.
  const Script script = ParseScript(scriptText);
  if (script.error) {
    err << script.error->ToString() << '\n';
    return kExitScriptError;
  }
  return NotYet(err, "the headless game");
}

int RunScreenshot(const Options&, std::ostream& err) { return NotYet(err, "--screenshot"); }
int RunRenderSound(const Options& options, std::ostream& err) {
  return engine::RenderSoundCommand(options.contentDir, options.soundName, options.outFile, err);
}

int RunListSounds(const Options& options, std::ostream& out, std::ostream& err) {
  return engine::ListSoundsCommand(options.contentDir, out, err);
}
int RunWindow(const Options&, std::ostream& err) { return NotYet(err, "the window"); }

}  // namespace app
