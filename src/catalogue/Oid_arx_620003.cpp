#include "catalogue/Oid_arx_620003.h"

std::string DeviceAddressText;
