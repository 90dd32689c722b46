#ifndef SCATTERVIEWPARAMS_H
#define SCATTERVIEWPARAMS_H

#include <QString>

//! What the density plot dialog edits and hands to each new plot window, by value.
//!
//! The dialog sets exactly one of the three plot flags. applyLVLCorr and the four reference
//! line values are stored and passed on only; nothing draws them.
struct ScatterViewParams
{
    QString fbName;
    bool plotCorrectFB = true;
    bool plotErrorFB = false;
    bool plotAllFB = false;
    bool applyLVLCorr = false;
    //! Edge of one raster cell, in metres and milliseconds, with which a window starts.
    int pointSize = 4;
    //! Plotted absolute offsets; both 0 means the file's own range.
    int minOffset = 0;
    int maxOffset = 0;
    int upVel = 2000;
    int upShift = 400;
    int downVel = 7000;
    int downShift = 0;
};

#endif
