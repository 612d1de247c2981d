// Identifiers of the resources in quorvel.rc, shared with the code.
#pragma once

#define IDI_QUORVEL 1
#define IDB_USAGE 101
