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
</context>
</TS>
