/*
 * Resets the tables to a fresh run's sizes and zero totals, dropping what they held.
 */
#include "listing/list_model.h"

namespace catalox {

void CreateTables(ListTables& tables) { tables = ListTables{}; }

}  // namespace catalox
