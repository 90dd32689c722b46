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
<context>
    <name>PickAdjustJob</name>
    <message>
        <source>PickAdjust: %1 ...</source>
        <translation>拾取校准：%1 ...</translation>
    </message>
    <message>
        <source>Calibrate CFB</source>
        <translation>校准CFB</translation>
    </message>
    <message>
        <source>Custom String</source>
        <translation>自定义字符串</translation>
    </message>
    <message>
        <source>The jobs of calibrating FB finished.</source>
        <translation>初至校准作业结束。</translation>
    </message>
    <message>
        <source>Error: there is no segy file for FB calibration!</source>
        <translation>错误：没有用于初至校准的SEGY文件！</translation>
    </message>
    <message>
        <source>CFB file</source>
        <translation>CFB文件</translation>
    </message>
    <message>
        <source>Number of FBs</source>
        <translation>初至数</translation>
    </message>
    <message>
        <source>Picking interval</source>
        <translation>拾取间隔</translation>
    </message>
    <message>
        <source>FB polarity</source>
        <translation>初至极性</translation>
    </message>
    <message>
        <source>positive</source>
        <translation>正</translation>
    </message>
    <message>
        <source>negative</source>
        <translation>负</translation>
    </message>
    <message>
        <source>Min. offset</source>
        <translation>最小炮检距</translation>
    </message>
    <message>
        <source>Max. offset</source>
        <translation>最大炮检距</translation>
    </message>
    <message>
        <source>Error: the file is not complete: %1</source>
        <translation>错误：文件不完整：%1</translation>
    </message>
    <message>
        <source>Segy file</source>
        <translation>SEGY文件</translation>
    </message>
    <message>
        <source>Error: the sample format code %1 is not supported!</source>
        <translation>错误：不支持采样格式码%1！</translation>
    </message>
    <message>
        <source>Error: fail to create the file: %1</source>
        <translation>错误：无法创建文件：%1</translation>
    </message>
    <message>
        <source>Error: fail to write the file: %1</source>
        <translation>错误：无法写入文件：%1</translation>
    </message>
    <message>
        <source>The job was aborted by the user.</source>
        <translation>作业被用户中止。</translation>
    </message>
    <message>
        <source>The incomplete output file %1 is deleted.</source>
        <translation>不完整的输出文件%1已删除。</translation>
    </message>
    <message>
        <source>Output FB file: %1</source>
        <translation>输出初至文件：%1</translation>
    </message>
    <message>
        <source>Error: fail to read the file: %1</source>
        <translation>错误：无法读取文件：%1</translation>
    </message>
    <message>
        <source>Start calibrating ......</source>
        <translation>开始校准 ......</translation>
    </message>
    <message>
        <source>Start calibrating, please wait ...</source>
        <translation>开始校准，请稍候 ...</translation>
    </message>
    <message>
        <source>Error: the trace index %1 is not in the SEGY file!</source>
        <translation>错误：道索引%1不在SEGY文件中！</translation>
    </message>
    <message>
        <source>Error: the picking interval is 0 or below: %1</source>
        <translation>错误：拾取间隔为0或小于0：%1</translation>
    </message>
    <message>
        <source>Error: the sample interval is 0 or below: %1</source>
        <translation>错误：采样间隔为0或小于0：%1</translation>
    </message>
</context>
</TS>
