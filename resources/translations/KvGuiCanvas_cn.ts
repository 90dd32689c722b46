<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>KvCanvas</name>
    <message>
        <source>Time[ms]</source>
        <translation>时间[毫秒]</translation>
    </message>
</context>
</TS>
