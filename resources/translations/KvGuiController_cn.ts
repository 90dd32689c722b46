<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>KvAbstractViewController</name>
    <message>
        <source>Untitled</source>
        <translation>无标题</translation>
    </message>
</context>
</TS>
