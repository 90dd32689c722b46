<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>QObject</name>
    <message>
        <source>Inline Grid Interval</source>
        <translation>纵测线网格间距</translation>
    </message>
    <message>
        <source>Xline Grid Interval</source>
        <translation>横测线网格间距</translation>
    </message>
    <message>
        <source>Max. Iteration Number</source>
        <translation>最大迭代次数</translation>
    </message>
    <message>
        <source>Convergence Rate</source>
        <translation>收敛速率</translation>
    </message>
    <message>
        <source>Mean Error Criterion</source>
        <translation>平均误差标准</translation>
    </message>
    <message>
        <source>Lower Error Limit</source>
        <translation>误差下限</translation>
    </message>
    <message>
        <source>LVL Velocity</source>
        <translation>低速层速度</translation>
    </message>
    <message>
        <source>Gline Selection</source>
        <translation>检波线选择</translation>
    </message>
    <message>
        <source>ffid</source>
        <translation>野外文件号</translation>
    </message>
    <message>
        <source>channel</source>
        <translation>道号</translation>
    </message>
    <message>
        <source>offset</source>
        <translation>炮检距</translation>
    </message>
    <message>
        <source>FB</source>
        <translation>初至</translation>
    </message>
    <message>
        <source>source_x</source>
        <translation>炮点X</translation>
    </message>
    <message>
        <source>source_y</source>
        <translation>炮点Y</translation>
    </message>
    <message>
        <source>group_x</source>
        <translation>检波点X</translation>
    </message>
    <message>
        <source>group_y</source>
        <translation>检波点Y</translation>
    </message>
    <message>
        <source>s_elev</source>
        <translation>炮点高程</translation>
    </message>
    <message>
        <source>g_elev</source>
        <translation>检波点高程</translation>
    </message>
    <message>
        <source>s_depth</source>
        <translation>炮点井深</translation>
    </message>
    <message>
        <source>s_line</source>
        <translation>炮线号</translation>
    </message>
    <message>
        <source>s_stat</source>
        <translation>炮点桩号</translation>
    </message>
    <message>
        <source>g_line</source>
        <translation>检波线号</translation>
    </message>
    <message>
        <source>g_stat</source>
        <translation>检波点桩号</translation>
    </message>
    <message>
        <source>Picking Polarity</source>
        <translation>拾取极性</translation>
    </message>
    <message>
        <source>Process Trace Length</source>
        <translation>处理道长度</translation>
    </message>
    <message>
        <source>Quick Search Window</source>
        <translation>快速搜索时窗</translation>
    </message>
    <message>
        <source>Tuning Search Window</source>
        <translation>精细搜索时窗</translation>
    </message>
    <message>
        <source>Total Shots</source>
        <translation>总炮数</translation>
    </message>
    <message>
        <source>Picking Shot Step</source>
        <translation>拾取炮间隔</translation>
    </message>
    <message>
        <source>Minimum Offset</source>
        <translation>最小炮检距</translation>
    </message>
    <message>
        <source>Maximum Offset</source>
        <translation>最大炮检距</translation>
    </message>
    <message>
        <source>Amplitude Threshold</source>
        <translation>振幅阈值</translation>
    </message>
    <message>
        <source>SNR Threshold</source>
        <translation>信噪比阈值</translation>
    </message>
</context>
</TS>
