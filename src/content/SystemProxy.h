#pragma once

#include "platform/SystemProxySource.h"

// Gives the toolkit's HTTP requests the system's proxy: read now, or read before (ReadSystemProxy).
void ApplySystemProxy();
void ApplySystemProxy(const SystemProxyText& system);
