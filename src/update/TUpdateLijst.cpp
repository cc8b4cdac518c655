#include "update/TUpdateLijst.h"

TUpdate &TUpdateLijst::Toevoegen()
{
    // Each entry sits in its own `unique_ptr`, so the returned reference stays valid when the
    // vector grows.
    FUpdates.push_back(std::make_unique<TUpdate>());
    return *FUpdates.back();
}
