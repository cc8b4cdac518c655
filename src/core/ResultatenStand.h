#pragma once

// How the stored results of a return relate to its input as it is stored now.
enum class ResultatenStand {
    Actueel,       // calculated to the end on exactly this input
    Verouderd,     // the input (or the client) changed after the last calculation
    Onvolledig,    // the last calculation stopped before its end (a check refused it)
    ZonderStempel, // never calculated, or calculated by a version that kept no stamp
};
