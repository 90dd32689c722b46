<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>KvDisplayDefineNode</name>
    <message>
        <source>Error: fail to read the display settings from the database: %1</source>
        <translation>错误：无法从数据库读取显示设置：%1</translation>
    </message>
</context>
<context>
    <name>KvFitDisplayDefineNode</name>
    <message>
        <source>Error: fail to read the first-break display settings from the database: %1</source>
        <translation>错误：无法从数据库读取初至显示设置：%1</translation>
    </message>
</context>
<context>
    <name>KvTraceHeaderDefineNode</name>
    <message>
        <source>Error: fail to read the trace header definition from the database: %1</source>
        <translation>错误：无法从数据库读取道头定义：%1</translation>
    </message>
</context>
</TS>
