#pragma once

// Gives the toolkit's HTTP requests the system's proxy.
void ApplySystemProxy();
