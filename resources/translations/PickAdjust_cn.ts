<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>PickAdjust</name>
    <message>
        <source>Calibrate CFB</source>
        <translation>校准CFB</translation>
    </message>
</context>
<context>
    <name>PickAdjustDialog</name>
    <message>
        <source>Pick Adjust</source>
        <translation>拾取校准</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清空</translation>
    </message>
    <message>
        <source>Total:</source>
        <translation>总数：</translation>
    </message>
    <message>
        <source>Note: if in red, the file may not exist, or be empty.</source>
        <translation>注意：红色表示文件可能不存在或为空。</translation>
    </message>
    <message>
        <source>Custom string:</source>
        <translation>自定义字符串：</translation>
    </message>
    <message>
        <source>The 1st output file:</source>
        <translation>第一个输出文件：</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>CFB Files</source>
        <translation>CFB文件</translation>
    </message>
    <message>
        <source>Sort Files</source>
        <translation>文件排序</translation>
    </message>
</context>
</TS>
