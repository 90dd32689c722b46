<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>KvClassifyFBDlg</name>
    <message>
        <source>Screen FB by time error</source>
        <translation>按时间误差筛选初至</translation>
    </message>
    <message>
        <source>Total Number</source>
        <translation>总数</translation>
    </message>
    <message>
        <source>Time error threshold</source>
        <translation>时间误差阈值</translation>
    </message>
    <message>
        <source>ms</source>
        <translation>毫秒</translation>
    </message>
    <message>
        <source>Screened</source>
        <translation>已筛选</translation>
    </message>
    <message>
        <source>Display Maximum Error</source>
        <translation>显示最大误差</translation>
    </message>
    <message>
        <source>Max</source>
        <translation>最大</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>KvClassifyFBDlgPrivate</name>
    <message>
        <source>Screening FirstBreak, Please Wait......</source>
        <translation>正在筛选初至，请稍候......</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>中止</translation>
    </message>
    <message>
        <source>Screen FB by time error</source>
        <translation>按时间误差筛选初至</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Number of Error FB</source>
        <translation>错误初至数</translation>
    </message>
    <message>
        <source>Error Time [ms]</source>
        <translation>误差时间 [毫秒]</translation>
    </message>
    <message>
        <source>Error Time</source>
        <translation>误差时间</translation>
    </message>
    <message>
        <source>ErrorRange</source>
        <translation>误差范围</translation>
    </message>
    <message>
        <source>Auditing FirstBreak.</source>
        <translation>正在审核初至。</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>中止</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Greater than %1[ms] Has: %2 Accounted for: %3%.</source>
        <translation>大于 %1[毫秒] 的有：%2 占：%3%。</translation>
    </message>
</context>
</TS>
