#ifndef KVTESTSECTIONVIEW_H
#define KVTESTSECTIONVIEW_H

#include "KvSectionViewController.h"

#include <QList>
#include <QString>

class QwtPlotCurve;

//! A section view as the modules build one, over no file: a scene of synthetic shot
//! gathers (a first arrival and two reflections) that the canvas draws as wiggles, paged
//! by the slider. Like a
//! module view it offers "SegyFile" and, for a first-break view, "FBFile" and "FBVisible"
//! (dynamic properties), and it can be saveable ("save" counts the calls) and editable.
class KvTestSectionView : public KvSectionViewController
{
    Q_OBJECT

public:
    struct Options
    {
        QString description = QStringLiteral("Test View");
        QString segyFile;
        //! Empty for a SEG-Y view: no "FBFile" and no "FBVisible".
        QString fbFile;
        int traces = 600;
        bool saveable = false;
        bool editable = false;
        //! Apparent velocity of the first arrivals, in m/s, so that views differ.
        double velocity = 1800.0;
    };

    explicit KvTestSectionView(const Options &options);
    ~KvTestSectionView() override;

    QString description() const override;
    bool saveable() const override;
    bool editable() const override;

    int saves() const { return m_saves; }
    //! The first trace shown, as the slider moved it.
    int start() const { return m_start; }
    //! How many curves the canvas shows: the traces of a screen, with the first-break
    //! marks while they are visible.
    int shownCurves() const;

public slots:
    void save();

protected:
    KvAuxiliaryFileParser *auxiliaryFileParser() const override;
    int startIdx() const override;
    int indexCount() const override;
    void displayDefineChanged() override;
    void on_traceSlider_valueChanged(int value) override;
    bool event(QEvent *event) override;

private:
    void redraw();
    //! The offset of \a trace in m: shots of 120 channels, 25 m apart, the source in the
    //! middle.
    static double offset(int trace);
    //! The first-arrival time of \a trace in ms.
    double arrival(int trace) const;

    Options m_options;
    int m_start = 0;
    int m_saves = 0;
    QList<QwtPlotCurve *> m_curves;
};

#endif
