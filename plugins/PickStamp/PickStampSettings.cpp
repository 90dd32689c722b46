/*
 * Evens out the two name lists by appending empty names to the shorter.
 */
#include "PickStampSettings.h"

void PickStampSettings::padCards()
{
    while (fbNames.size() < segyNames.size())
        fbNames.append(QString());
    while (segyNames.size() < fbNames.size())
        segyNames.append(QString());
}
