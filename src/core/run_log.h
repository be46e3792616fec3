// The sysop's log lines that the batch and the interactive run share about the master list's
// reading (the writers' are in output/writers.h). The screen shows its own texts; these
// lines name the file and give the system's reason.
#pragma once

#include <string>
#include <string_view>

#include "listing/master_list_read.h"
#include "model/host.h"
#include "platform/dos_error.h"

namespace catalox {

// A list that cannot be read: "MASTER.LST: Is a directory", the name as given and the
// system's reason.
void LogUnreadableList(Host& host, std::string_view name, const DosError& error);

// What a reading of the list gives the log: why it could not be used, and the warning of a
// Ctrl-Z that left lines unread ("MASTER.LST:57: warning: Ctrl-Z ...").
void LogListRead(Host& host, std::string_view name, const MasterListRead& read);

}  // namespace catalox
