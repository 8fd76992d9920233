#include "app/headless.h"

#include "app/driver.h"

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
int RunRenderSound(const Options&, std::ostream& err) { return NotYet(err, "--render-sound"); }
int RunListSounds(const Options&, std::ostream&, std::ostream& err) { return NotYet(err, "--list-sounds"); }
int RunWindow(const Options&, std::ostream& err) { return NotYet(err, "the window"); }

}  // namespace app
