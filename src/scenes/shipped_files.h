#pragma once
// Registers the loading run's checks of the shipped city, level and mission files.
namespace scenes {
void registerShippedFileChecks();
}
