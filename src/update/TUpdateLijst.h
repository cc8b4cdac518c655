#pragma once

#include "update/TUpdate.h"

#include <memory>
#include <vector>

// The entries of the update list, in file order. The list owns them.
class TUpdateLijst
{
public:
    int AantalUpdates() const { return int(FUpdates.size()); }
    const TUpdate &GetItem(int index) const { return *FUpdates.at(size_t(index)); }
    // Appends a new empty entry and answers it.
    TUpdate &Toevoegen();

private:
    std::vector<std::unique_ptr<TUpdate>> FUpdates;
};
