/*
 * Keeps the options of the trace-header table in the project values, one key per field, and moves
 * a custom word back inside the header. load and store build their keys through the same valueKey,
 * so a value stored under one field name is found again by the next load.
 */
#include "TraceTableSettings.h"

#include "ToolProjectValues.h"

namespace {

QString valueKey(const char *field)
{
    return ToolProjectValues::key(QStringLiteral("TraceTable"),
                                  QStringLiteral("TraceTableDialog"), QLatin1String(field));
}

} // namespace

void TraceTableSettings::load()
{
    segyName = ToolProjectValues::readString(valueKey("segyName"), segyName);
    cust1Pos = ToolProjectValues::readInt(valueKey("cust1Pos"), cust1Pos);
    cust1Len = ToolProjectValues::readInt(valueKey("cust1Len"), cust1Len);
    cust2Pos = ToolProjectValues::readInt(valueKey("cust2Pos"), cust2Pos);
    cust2Len = ToolProjectValues::readInt(valueKey("cust2Len"), cust2Len);
    fastStep = ToolProjectValues::readInt(valueKey("fastStep"), fastStep);
    nowShIdx = ToolProjectValues::readInt(valueKey("nowShIdx"), nowShIdx);
}

void TraceTableSettings::store() const
{
    ToolProjectValues::write(valueKey("segyName"), segyName);
    ToolProjectValues::write(valueKey("cust1Pos"), cust1Pos);
    ToolProjectValues::write(valueKey("cust1Len"), cust1Len);
    ToolProjectValues::write(valueKey("cust2Pos"), cust2Pos);
    ToolProjectValues::write(valueKey("cust2Len"), cust2Len);
    ToolProjectValues::write(valueKey("fastStep"), fastStep);
    ToolProjectValues::write(valueKey("nowShIdx"), nowShIdx);
}

// Only a word that runs past the header end is moved. Position 239 with 4 bytes gives 241 - 4 =
// 237, so the word covers bytes 237-240. Position 100 with 2 bytes stays at 100.
int TraceTableSettings::keptInHeader(int position, int bytes)
{
    return position > WordLimit - bytes ? WordLimit - bytes : position;
}
