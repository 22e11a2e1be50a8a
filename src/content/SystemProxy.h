#pragma once

#include "platform/Platform.h"

// Gives the toolkit's HTTP requests the system's proxy: read now, or read before (ReadSystemProxy).
void ApplySystemProxy();
void ApplySystemProxy(const platform::SystemProxyText& system);
