#include "navigation/Sensor.h"

TSensor::TSensor(const TMapAtlas& atlas, int wrongCells, uint32_t seed)
    : FAtlas(atlas), FWrongCells(wrongCells), FRandom(seed) {}

TReading TSensor::Read(TPoint trueProbe) {
    return TReading{ReadSample(FAtlas, trueProbe, FWrongCells, FRandom), FAtlas.MapAt(trueProbe)};
}
