#include "vehicles/flight_system.h"

void FlightSystem::OpenWingsRoutine(bool open) {
  wingsOpen = open;
}
