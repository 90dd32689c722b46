<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>KvViewSegyViewController</name>
    <message>
        <source>ViewSegy</source>
        <translation>查看SEGY</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>ViewSegy</source>
        <translation>查看SEGY</translation>
    </message>
    <message>
        <source>trace_no: </source>
        <translation>道序号: </translation>
    </message>
    <message>
        <source>ffid: </source>
        <translation>野外文件号: </translation>
    </message>
    <message>
        <source>channel: </source>
        <translation>道号: </translation>
    </message>
    <message>
        <source>offset: </source>
        <translation>偏移距: </translation>
    </message>
    <message>
        <source>source_elevation: </source>
        <translation>炮点高程: </translation>
    </message>
    <message>
        <source>group_elevation: </source>
        <translation>检波点高程: </translation>
    </message>
    <message>
        <source>group_line: </source>
        <translation>检波线号: </translation>
    </message>
    <message>
        <source>group_station: </source>
        <translation>检波点号: </translation>
    </message>
    <message>
        <source>time(ms): </source>
        <translation>时间(ms): </translation>
    </message>
</context>
</TS>
