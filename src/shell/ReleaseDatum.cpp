/*
 * Fills in a fixed release date through each pointer that is not null.
 */
#include "shell/ReleaseDatum.h"

extern "C" void GetReleaseDate(int *jaar, int *maand, int *dag)
{
    if (jaar)
        *jaar = 2016;
    if (maand)
        *maand = 5;
    if (dag)
        *dag = 31;
}
