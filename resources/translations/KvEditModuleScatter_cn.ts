<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>KvFBScatterView</name>
    <message>
        <source>FB Scatterview</source>
        <translation>初至散点图</translation>
    </message>
    <message>
        <source>FB File:</source>
        <translation>初至文件:</translation>
    </message>
    <message>
        <source>&lt;&gt;</source>
        <translation>&lt;&gt;</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Save as...</source>
        <translation>另存为...</translation>
    </message>
    <message>
        <source>Total FBs:</source>
        <translation>初至总数:</translation>
    </message>
    <message>
        <source>Qualified:</source>
        <translation>合格:</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>Erroneous:</source>
        <translation>错误:</translation>
    </message>
    <message>
        <source>Abandoned:</source>
        <translation>废弃:</translation>
    </message>
    <message>
        <source>Select FirstBreak File.</source>
        <translation>选择初至文件。</translation>
    </message>
</context>
<context>
    <name>KvScatterView</name>
    <message>
        <source>Offset(m)</source>
        <translation>炮检距(m)</translation>
    </message>
    <message>
        <source>FB Time(ms)</source>
        <translation>初至时间(ms)</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>FB files (*.fb *.fit)</source>
        <translation>初至文件 (*.fb *.fit)</translation>
    </message>
</context>
</TS>
