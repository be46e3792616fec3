// A listing that was not written, as the sysop's log tells it.
#include "output/writers.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "support/scripted_host.h"

namespace catalox {
namespace {

// The kind of outcome decides the form of the line. A failed listing or list is named by its file,
// and the action is left out; a plain failure starts with the action, or stands alone when the
// action is empty. A written outcome logs nothing.
TEST(LogWriteOutcome, NamesTheFileThatFailedWithTheSystemsReasonElseTheWritersText) {
  struct Case {
    const char* what;
    WriteOutcome outcome;
    const char* action;
    std::vector<std::string> logged;
  };
  const std::vector<Case> cases = {
      {"written", WriteOutcome::Written(), "/L", {}},
      {"a listing file", WriteOutcome::ListingFailed(ErrorFromErrno(EACCES, "MASTER.$$$")), "/L",
       {"MASTER.$$$: not written: Permission denied"}},
      {"the list read again", WriteOutcome::ListFailed("MASTER.LST", ErrorFromErrno(EACCES)), "/H",
       {"MASTER.LST: Permission denied"}},
      {"a refusal", WriteOutcome::Failed("Not written: MASTER.$$$ is the master list"), "/L",
       {"/L: Not written: MASTER.$$$ is the master list"}},
      {"no action named", WriteOutcome::Failed("Subject 2 not found in MASTER.LST"), "",
       {"Subject 2 not found in MASTER.LST"}},
  };
  for (const Case& c : cases) {
    // A new host for each case, so that Logged holds the lines of that case alone.
    ScriptedHost host;
    LogWriteOutcome(host, c.action, c.outcome);
    EXPECT_EQ(host.Logged(), c.logged) << c.what;
  }
  ScriptedHost stopping;
  stopping.RequestStop();
  // The same kind of failure gives a line above; here the pending stop alone suppresses it.
  LogWriteOutcome(stopping, "/L", WriteOutcome::Failed("Stopped: listing not written"));
  EXPECT_TRUE(stopping.Logged().empty()) << "nothing while the program is stopping";
}

}  // namespace
}  // namespace catalox
