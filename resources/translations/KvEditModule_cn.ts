<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>KvEditModule</name>
    <message>
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
</context>
</TS>
