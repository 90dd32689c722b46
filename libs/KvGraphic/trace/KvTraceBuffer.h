#ifndef KVTRACEBUFFER_H
#define KVTRACEBUFFER_H

#include "KvGraphicGlobal.h"

#include <QPointF>
#include <QRectF>
#include <QVector2D>

#include <qwt_series_data.h>

//! A series over a sample array that it does not own, mapped on demand to the polygon of a
//! wiggle: the baseline at the first depth, the samples of the index range normalised by
//! the value range, scaled and shifted, the baseline down to the last depth. Index and time
//! of point i follow from the fields alone, so nothing is copied.
class KVGRAPHIC_EXPORT KvTraceBuffer : public QwtSeriesData<QPointF>
{
public:
    KvTraceBuffer();
    KvTraceBuffer(const KvTraceBuffer &other);
    ~KvTraceBuffer() override;

    //! 2 without samples, else the drawn samples plus the four baseline points.
    size_t size() const override;
    //! Point \a i of size(); an index past the end gives the last point.
    QPointF sample(size_t i) const override;
    //! x from -1 to 1, y from the first depth over the last depth's value.
    QRectF boundingRect() const override;

    //! The samples behind the series: \a count values at \a values, which must outlive it.
    void setValuesPointer(size_t count, const double *values);

    float baseValue() const { return m_baseValue; }
    void setBaseValue(float value) { m_baseValue = value; }
    float offset() const { return m_offset; }
    void setOffset(float offset) { m_offset = offset; }
    float scaleValue() const { return m_scaleValue; }
    void setScaleValue(float value) { m_scaleValue = value; }
    //! Milliseconds per sample.
    float sampleInterval() const { return m_sampleInterval; }
    void setSampleInterval(float interval) { m_sampleInterval = interval; }
    //! Clips the amplitude part to -1 ... 1.
    bool truncated() const { return m_truncated; }
    void setTruncated(bool truncated) { m_truncated = truncated; }
    //! Smallest and largest amplitude; the larger of their magnitudes normalises.
    const QVector2D &valueRange() const { return m_valueRange; }
    void setValueRange(const QVector2D &range) { m_valueRange = range; }
    //! First and last time of the whole curve.
    const QVector2D &depthRange() const { return m_depthRange; }
    void setDepthRange(const QVector2D &range) { m_depthRange = range; }
    //! First and last sample index drawn.
    const QVector2D &indexRange() const { return m_indexRange; }
    void setIndexRange(const QVector2D &range) { m_indexRange = range; }

private:
    //! The drawn index range as valid indexes of the array, first <= last.
    void drawnRange(int &first, int &last) const;

    const double *m_values = nullptr;
    size_t m_count = 0;
    bool m_truncated = false;
    float m_baseValue = 0.0f;
    float m_offset = 0.0f;
    float m_scaleValue = 1.0f;
    float m_sampleInterval = 0.0f;
    QVector2D m_valueRange;
    QVector2D m_depthRange;
    QVector2D m_indexRange;
};

#endif
