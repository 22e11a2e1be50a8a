#include "content/SystemProxy.h"

void ApplySystemProxy() {}
