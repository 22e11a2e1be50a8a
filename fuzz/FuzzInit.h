#pragma once
// The toolkit's string conversions and XML reader need it set up once per process.
#include <wx/init.h>
#include <wx/log.h>

#include <cstddef>
#include <cstdint>
#include <string>

inline void InitToolkitOnce()
{
    static wxInitializer initializer;
    static wxLogNull quiet;
}

inline std::string Bytes(const std::uint8_t* data, std::size_t size)
{
    return std::string(reinterpret_cast<const char*>(data), size);
}
